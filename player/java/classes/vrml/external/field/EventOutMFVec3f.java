package vrml.external.field;

public class EventOutMFVec3f extends EventOutMField {
    public EventOutMFVec3f() {
    }

    public float[][] getValue() {
        return vrml.nimbra.MFVec3f.getValue(this);
    }

    public float[] get1Value(int index) {
        return vrml.nimbra.MFVec3f.getIndexedValue(index, this);
    }
}
