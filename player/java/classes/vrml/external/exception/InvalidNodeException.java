package vrml.external.exception;

public class InvalidNodeException extends IllegalArgumentException {
    public InvalidNodeException() {
    }

    public InvalidNodeException(String message) {
        super(message);
    }
}
