package vrml.external.field;

public class EventInMFInt32 extends EventIn {
    public EventInMFInt32() {
    }

    public void setValue(int[] value) {
        vrml.nimbra.MFInt32.setValue(value, this);
    }

    public void set1Value(int index, int value) {
        vrml.nimbra.MFInt32.setIndexedValue(index, value, this);
    }
}
