package vrml.nimbra;

// The player's natives for SFString values; `field` is the field object.
public final class SFString {
    private SFString() {
    }

    public static native void setValue(String value, Object field);

    public static native String getValue(Object field);
}
