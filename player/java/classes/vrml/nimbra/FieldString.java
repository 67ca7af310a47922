package vrml.nimbra;

// The printable text of a field value, an event, a node, the browser or a
// script.
public final class FieldString {
    private FieldString() {
    }

    public static native String toString(Object object);
}
