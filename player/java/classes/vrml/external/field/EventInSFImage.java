package vrml.external.field;

public class EventInSFImage extends EventIn {
    public EventInSFImage() {
    }

    public void setValue(int width, int height, int components, byte[] pixels) {
        vrml.nimbra.SFImage.setValue(width, height, components, pixels, this);
    }
}
