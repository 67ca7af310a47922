package vrml.external.field;

public class EventOutMFFloat extends EventOutMField {
    public EventOutMFFloat() {
    }

    public float[] getValue() {
        return vrml.nimbra.MFFloat.getValue(this);
    }

    public float get1Value(int index) {
        return vrml.nimbra.MFFloat.getIndexedValue(index, this);
    }
}
