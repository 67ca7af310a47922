package vrml.external.field;

public class EventInSFRotation extends EventIn {
    public EventInSFRotation() {
    }

    public void setValue(float[] value) {
        vrml.nimbra.SFRotation.setValue(value, this);
    }
}
