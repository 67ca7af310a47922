package vrml.external.field;

public class EventInSFTime extends EventIn {
    public EventInSFTime() {
    }

    public void setValue(double value) {
        vrml.nimbra.SFTime.setValue(value, this);
    }
}
