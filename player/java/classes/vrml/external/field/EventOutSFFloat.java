package vrml.external.field;

public class EventOutSFFloat extends EventOut {
    public EventOutSFFloat() {
    }

    public float getValue() {
        return vrml.nimbra.SFFloat.getValue(this);
    }
}
