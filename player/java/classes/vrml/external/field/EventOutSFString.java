package vrml.external.field;

public class EventOutSFString extends EventOut {
    public EventOutSFString() {
    }

    public String getValue() {
        return vrml.nimbra.SFString.getValue(this);
    }
}
