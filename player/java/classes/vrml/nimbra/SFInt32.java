package vrml.nimbra;

// The player's natives for SFInt32 values; `field` is the field object.
public final class SFInt32 {
    private SFInt32() {
    }

    public static native void setValue(int value, Object field);

    public static native int getValue(Object field);
}
