package vrml.nimbra;

// The player's natives for MFInt32 values; `field` is the field object.
public final class MFInt32 {
    private MFInt32() {
    }

    public static native void setValue(int[] values, Object field);

    public static native void setIndexedValue(int index, int value, Object field);

    public static native int[] getValue(Object field);

    public static native int getIndexedValue(int index, Object field);
}
