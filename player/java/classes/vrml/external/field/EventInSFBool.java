package vrml.external.field;

public class EventInSFBool extends EventIn {
    public EventInSFBool() {
    }

    public void setValue(boolean value) {
        vrml.nimbra.SFBool.setValue(value, this);
    }
}
