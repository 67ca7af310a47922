package vrml.field;

import vrml.Field;

public class SFColor extends Field {
    // A standalone value of the type's default.
    public SFColor() {
        construct(0f, 0f, 0f);
    }

    public SFColor(float red, float green, float blue) {
        construct(red, green, blue);
    }

    public SFColor(float[] value) {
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

    public void setValue(float[] value) {
        vrml.nimbra.SFColor.setValue(value, this);
    }

    public void setValue(float v0, float v1, float v2) {
        setValue(new float[] {v0, v1, v2});
    }
}
