package vrml.external.field;

public class EventOutSFImage extends EventOut {
    public EventOutSFImage() {
    }

    public int getWidth() {
        return vrml.nimbra.SFImage.getWidth(this);
    }

    public int getHeight() {
        return vrml.nimbra.SFImage.getHeight(this);
    }

    public int getNumComponents() {
        return vrml.nimbra.SFImage.getComponents(this);
    }

    public byte[] getPixels() {
        return vrml.nimbra.SFImage.getPixels(this);
    }
}
