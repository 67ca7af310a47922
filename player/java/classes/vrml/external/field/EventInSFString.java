package vrml.external.field;

public class EventInSFString extends EventIn {
    public EventInSFString() {
    }

    public void setValue(String value) {
        vrml.nimbra.SFString.setValue(value, this);
    }
}
