package vrml.external.field;

public class EventOutSFBool extends EventOut {
    public EventOutSFBool() {
    }

    public boolean getValue() {
        return vrml.nimbra.SFBool.getValue(this);
    }
}
