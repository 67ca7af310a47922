package vrml.external.exception;

public class InvalidEventOutException extends IllegalArgumentException {
    public InvalidEventOutException() {
    }

    public InvalidEventOutException(String message) {
        super(message);
    }
}
