package vrml.external.field;

public class EventOutMFString extends EventOutMField {
    public EventOutMFString() {
    }

    public String[] getValue() {
        return vrml.nimbra.MFString.getValue(this);
    }

    public String get1Value(int index) {
        return vrml.nimbra.MFString.getIndexedValue(index, this);
    }
}
