package vrml.external.field;

public class EventOutMFInt32 extends EventOutMField {
    public EventOutMFInt32() {
    }

    public int[] getValue() {
        return vrml.nimbra.MFInt32.getValue(this);
    }

    public int get1Value(int index) {
        return vrml.nimbra.MFInt32.getIndexedValue(index, this);
    }
}
