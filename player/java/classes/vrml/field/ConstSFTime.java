package vrml.field;

import vrml.ConstField;

public class ConstSFTime extends ConstField {
    // A standalone value of the type's default.
    public ConstSFTime() {
        construct(-1.0);
    }

    public ConstSFTime(double value) {
        construct(value);
    }

    private native long construct(double value);

    public double getValue() {
        return vrml.nimbra.SFTime.getValue(this);
    }
}
