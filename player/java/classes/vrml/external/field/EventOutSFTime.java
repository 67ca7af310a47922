package vrml.external.field;

public class EventOutSFTime extends EventOut {
    public EventOutSFTime() {
    }

    public double getValue() {
        return vrml.nimbra.SFTime.getValue(this);
    }
}
