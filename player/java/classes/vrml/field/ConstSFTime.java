package vrml.field;

import vrml.ConstField;

public class ConstSFTime extends ConstField {
    public ConstSFTime() {
    }

    public double getValue() {
        return vrml.nimbra.SFTime.getValue(this);
    }
}
