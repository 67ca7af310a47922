package vrml.external.field;

public class EventInMFVec2f extends EventIn {
    public EventInMFVec2f() {
    }

    public void setValue(float[][] value) {
        vrml.nimbra.MFVec2f.setValue(value, this);
    }

    public void set1Value(int index, float[] value) {
        vrml.nimbra.MFVec2f.setIndexedValue(index, value, this);
    }
}
