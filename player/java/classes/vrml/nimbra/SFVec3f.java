package vrml.nimbra;

// The player's natives for SFVec3f values; `field` is the field object.
public final class SFVec3f {
    private SFVec3f() {
    }

    public static native void setValue(float[] value, Object field);

    public static native float[] getValue(Object field);
}
