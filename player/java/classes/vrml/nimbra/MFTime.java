package vrml.nimbra;

// The player's natives for MFTime values; `field` is the field object.
public final class MFTime {
    private MFTime() {
    }

    public static native void setValue(double[] values, Object field);

    public static native void setIndexedValue(int index, double value, Object field);

    public static native double[] getValue(Object field);

    public static native double getIndexedValue(int index, Object field);
}
