package vrml.external.field;

public class EventInMFColor extends EventIn {
    public EventInMFColor() {
    }

    public void setValue(float[][] value) {
        vrml.nimbra.MFColor.setValue(value, this);
    }

    public void set1Value(int index, float[] value) {
        vrml.nimbra.MFColor.setIndexedValue(index, value, this);
    }
}
