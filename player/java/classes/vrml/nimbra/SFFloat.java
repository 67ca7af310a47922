package vrml.nimbra;

// The player's natives for SFFloat values; `field` is the field object.
public final class SFFloat {
    private SFFloat() {
    }

    public static native void setValue(float value, Object field);

    public static native float getValue(Object field);
}
