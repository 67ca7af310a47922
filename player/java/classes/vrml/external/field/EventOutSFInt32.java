package vrml.external.field;

public class EventOutSFInt32 extends EventOut {
    public EventOutSFInt32() {
    }

    public int getValue() {
        return vrml.nimbra.SFInt32.getValue(this);
    }
}
