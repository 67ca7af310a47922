package vrml.nimbra;

// The player's natives for SFTime values; `field` is the field object.
public final class SFTime {
    private SFTime() {
    }

    public static native void setValue(double value, Object field);

    public static native double getValue(Object field);
}
