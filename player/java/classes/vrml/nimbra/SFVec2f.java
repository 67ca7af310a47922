package vrml.nimbra;

// The player's natives for SFVec2f values; `field` is the field object.
public final class SFVec2f {
    private SFVec2f() {
    }

    public static native void setValue(float[] value, Object field);

    public static native float[] getValue(Object field);
}
