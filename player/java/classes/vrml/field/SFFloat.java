package vrml.field;

import vrml.Field;

public class SFFloat extends Field {
    public SFFloat() {
    }

    public float getValue() {
        return vrml.nimbra.SFFloat.getValue(this);
    }

    public void setValue(float value) {
        vrml.nimbra.SFFloat.setValue(value, this);
    }
}
