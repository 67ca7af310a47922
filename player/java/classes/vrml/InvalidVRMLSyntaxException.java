package vrml;

public class InvalidVRMLSyntaxException extends Exception {
    public InvalidVRMLSyntaxException() {
    }

    public InvalidVRMLSyntaxException(String message) {
        super(message);
    }
}
