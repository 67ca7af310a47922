package vrml.nimbra;

// The player's natives for SFImage values; `field` is the field object.
public final class SFImage {
    private SFImage() {
    }

    public static native void setValue(int width, int height, int components, byte[] pixels,
                                       Object field);

    public static native int getWidth(Object field);

    public static native int getHeight(Object field);

    public static native int getComponents(Object field);

    public static native byte[] getPixels(Object field);
}
