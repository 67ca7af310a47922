package vrml.nimbra;

// The player's natives for MFString values; `field` is the field object.
public final class MFString {
    private MFString() {
    }

    public static native void setValue(String[] values, Object field);

    public static native void setIndexedValue(int index, String value, Object field);

    public static native String[] getValue(Object field);

    public static native String getIndexedValue(int index, Object field);
}
