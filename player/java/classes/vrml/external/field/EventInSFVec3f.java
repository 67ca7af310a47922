package vrml.external.field;

public class EventInSFVec3f extends EventIn {
    public EventInSFVec3f() {
    }

    public void setValue(float[] value) {
        vrml.nimbra.SFVec3f.setValue(value, this);
    }
}
