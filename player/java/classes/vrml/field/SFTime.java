package vrml.field;

import vrml.Field;

public class SFTime extends Field {
    // A standalone value of the type's default.
    public SFTime() {
        construct(-1.0);
    }

    public SFTime(double value) {
        construct(value);
    }

    private native long construct(double value);

    public double getValue() {
        return vrml.nimbra.SFTime.getValue(this);
    }

    public void setValue(double value) {
        vrml.nimbra.SFTime.setValue(value, this);
    }
}
