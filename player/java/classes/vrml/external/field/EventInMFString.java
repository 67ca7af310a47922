package vrml.external.field;

public class EventInMFString extends EventIn {
    public EventInMFString() {
    }

    public void setValue(String[] value) {
        vrml.nimbra.MFString.setValue(value, this);
    }

    public void set1Value(int index, String value) {
        vrml.nimbra.MFString.setIndexedValue(index, value, this);
    }
}
