package vrml.external.field;

public class EventInMFFloat extends EventIn {
    public EventInMFFloat() {
    }

    public void setValue(float[] value) {
        vrml.nimbra.MFFloat.setValue(value, this);
    }

    public void set1Value(int index, float value) {
        vrml.nimbra.MFFloat.setIndexedValue(index, value, this);
    }
}
