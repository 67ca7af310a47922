package vrml.external.exception;

public class InvalidVrmlException extends Exception {
    public InvalidVrmlException() {
    }

    public InvalidVrmlException(String message) {
        super(message);
    }
}
