package vrml.field;

import vrml.ConstField;

public class ConstSFImage extends ConstField {
    // A standalone value of the type's default.
    public ConstSFImage() {
        construct(0, 0, 0, null);
    }

    public ConstSFImage(int width, int height, int components, byte[] pixels) {
        construct(width, height, components, pixels);
    }

    private native long construct(int width, int height, int components, byte[] pixels);

    public int getWidth() {
        return vrml.nimbra.SFImage.getWidth(this);
    }

    public int getHeight() {
        return vrml.nimbra.SFImage.getHeight(this);
    }

    public int getComponents() {
        return vrml.nimbra.SFImage.getComponents(this);
    }

    public void getPixels(byte[] pixels) {
        byte[] p = vrml.nimbra.SFImage.getPixels(this);
        System.arraycopy(p, 0, pixels, 0, Math.min(p.length, pixels.length));
    }
}
