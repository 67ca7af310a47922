package vrml.field;

import vrml.ConstField;

public class ConstSFColor extends ConstField {
    // A standalone value of the type's default.
    public ConstSFColor() {
        construct(0f, 0f, 0f);
    }

    public ConstSFColor(float red, float green, float blue) {
        construct(red, green, blue);
    }

    public ConstSFColor(float[] value) {
        construct(value[0], value[1], value[2]);
    }

    private native long construct(float r, float g, float b);

    public void getValue(float[] value) {
        float[] v = vrml.nimbra.SFColor.getValue(this);
        System.arraycopy(v, 0, value, 0, Math.min(v.length, value.length));
    }

    public float getRed() {
        return vrml.nimbra.SFColor.getValue(this)[0];
    }

    public float getGreen() {
        return vrml.nimbra.SFColor.getValue(this)[1];
    }

    public float getBlue() {
        return vrml.nimbra.SFColor.getValue(this)[2];
    }
}
