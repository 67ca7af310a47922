package vrml.nimbra;

// The player's natives for MFVec3f values; `field` is the field object.
public final class MFVec3f {
    private MFVec3f() {
    }

    public static native void setValue(float[][] values, Object field);

    public static native void setIndexedValue(int index, float[] value, Object field);

    public static native float[][] getValue(Object field);

    public static native float[] getIndexedValue(int index, Object field);
}
