package vrml.external.field;

public class EventInMFRotation extends EventIn {
    public EventInMFRotation() {
    }

    public void setValue(float[][] value) {
        vrml.nimbra.MFRotation.setValue(value, this);
    }

    public void set1Value(int index, float[] value) {
        vrml.nimbra.MFRotation.setIndexedValue(index, value, this);
    }
}
