package vrml.external.field;

public class EventInSFColor extends EventIn {
    public EventInSFColor() {
    }

    public void setValue(float[] value) {
        vrml.nimbra.SFColor.setValue(value, this);
    }
}
