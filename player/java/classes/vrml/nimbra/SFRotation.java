package vrml.nimbra;

// The player's natives for SFRotation values; `field` is the field object.
public final class SFRotation {
    private SFRotation() {
    }

    public static native void setValue(float[] value, Object field);

    public static native float[] getValue(Object field);
}
