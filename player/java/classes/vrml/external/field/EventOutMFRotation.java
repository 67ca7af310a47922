package vrml.external.field;

public class EventOutMFRotation extends EventOutMField {
    public EventOutMFRotation() {
    }

    public float[][] getValue() {
        return vrml.nimbra.MFRotation.getValue(this);
    }

    public float[] get1Value(int index) {
        return vrml.nimbra.MFRotation.getIndexedValue(index, this);
    }
}
