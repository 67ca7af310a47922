package vrml.field;

import vrml.ConstField;

public class ConstSFTime extends ConstField {
    public ConstSFTime() {
    }

    public ConstSFTime(double value) {
        construct(value);
    }

    private native long construct(double value);

    public double getValue() {
        return vrml.nimbra.SFTime.getValue(this);
    }
}
