package vrml.external.field;

public class EventInSFInt32 extends EventIn {
    public EventInSFInt32() {
    }

    public void setValue(int value) {
        vrml.nimbra.SFInt32.setValue(value, this);
    }
}
