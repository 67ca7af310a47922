package vrml.external.field;

public class EventOutMFColor extends EventOutMField {
    public EventOutMFColor() {
    }

    public float[][] getValue() {
        return vrml.nimbra.MFColor.getValue(this);
    }

    public float[] get1Value(int index) {
        return vrml.nimbra.MFColor.getIndexedValue(index, this);
    }
}
