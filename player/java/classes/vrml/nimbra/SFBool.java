package vrml.nimbra;

// The player's natives for SFBool values; `field` is the field object.
public final class SFBool {
    private SFBool() {
    }

    public static native void setValue(boolean value, Object field);

    public static native boolean getValue(Object field);
}
