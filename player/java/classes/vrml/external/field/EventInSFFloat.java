package vrml.external.field;

public class EventInSFFloat extends EventIn {
    public EventInSFFloat() {
    }

    public void setValue(float value) {
        vrml.nimbra.SFFloat.setValue(value, this);
    }
}
