package vrml.external.field;

public class EventOutSFVec2f extends EventOut {
    public EventOutSFVec2f() {
    }

    public float[] getValue() {
        return vrml.nimbra.SFVec2f.getValue(this);
    }
}
