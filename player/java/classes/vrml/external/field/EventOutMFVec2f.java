package vrml.external.field;

public class EventOutMFVec2f extends EventOutMField {
    public EventOutMFVec2f() {
    }

    public float[][] getValue() {
        return vrml.nimbra.MFVec2f.getValue(this);
    }

    public float[] get1Value(int index) {
        return vrml.nimbra.MFVec2f.getIndexedValue(index, this);
    }
}
