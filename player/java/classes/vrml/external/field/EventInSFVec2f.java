package vrml.external.field;

public class EventInSFVec2f extends EventIn {
    public EventInSFVec2f() {
    }

    public void setValue(float[] value) {
        vrml.nimbra.SFVec2f.setValue(value, this);
    }
}
