package vrml.nimbra;

// The player's natives for SFColor values; `field` is the field object.
public final class SFColor {
    private SFColor() {
    }

    public static native void setValue(float[] value, Object field);

    public static native float[] getValue(Object field);
}
