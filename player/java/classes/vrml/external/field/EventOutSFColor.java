package vrml.external.field;

public class EventOutSFColor extends EventOut {
    public EventOutSFColor() {
    }

    public float[] getValue() {
        return vrml.nimbra.SFColor.getValue(this);
    }
}
