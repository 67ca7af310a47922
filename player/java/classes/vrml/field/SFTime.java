package vrml.field;

import vrml.Field;

public class SFTime extends Field {
    public SFTime() {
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
