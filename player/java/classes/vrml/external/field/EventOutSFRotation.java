package vrml.external.field;

public class EventOutSFRotation extends EventOut {
    public EventOutSFRotation() {
    }

    public float[] getValue() {
        return vrml.nimbra.SFRotation.getValue(this);
    }
}
