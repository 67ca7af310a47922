package vrml.external.field;

public class EventInMFVec3f extends EventIn {
    public EventInMFVec3f() {
    }

    public void setValue(float[][] value) {
        vrml.nimbra.MFVec3f.setValue(value, this);
    }

    public void set1Value(int index, float[] value) {
        vrml.nimbra.MFVec3f.setIndexedValue(index, value, this);
    }
}
