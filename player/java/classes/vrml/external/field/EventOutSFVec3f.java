package vrml.external.field;

public class EventOutSFVec3f extends EventOut {
    public EventOutSFVec3f() {
    }

    public float[] getValue() {
        return vrml.nimbra.SFVec3f.getValue(this);
    }
}
